press gameStartBtn
frames 20
down 540 960
move 600 1000
move 700 1100
up 700 1100
tap 100 1800
tapcell 50 50
dragcell 50 51 52 53
hold zoomInBtn
frames 10
release zoomInBtn
hold zoomOutBtn
frames 4
release zoomOutBtn
inspect CamShake
