jump 3
frames
frames -1
frames x
step 1.5s
press nothingHere
store
store get
store set K 1.2.3
expect /nothing 1
inspect
set GameManager noSuchField 1
scene NoSuchScene
tapcell 50
