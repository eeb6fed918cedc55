# The engine demo through the automation commands.
scene Demo
state
expect /scene "Demo"
press demoBtn
press demoBtn
inspect DemoController
expect /DemoController/clicks 2
step 1
inspect DemoController
expect /DemoController/ticks 1
# A tap on the spinning cube reaches its pointer handler through the camera ray.
tapcell 0 0
inspect DemoController
expect /DemoController/cubeTaps 1
