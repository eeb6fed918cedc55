press gameStartBtn
frames 30
press buildCanvasBtn
frames 2
press roadAndTurretBtns0
frames 5
dragcell 50 50 49 52
press fixRoadBtn
frames 5
press buildCanvasBtn
press fastModeBtn
press startWaveBtn
step 8.5
press pauseBtn
frames 2
press resumeBtn
press upgradeCanvasBtn
frames 2
press upgradeCanvasBtn
press enemyCanvasBtn
frames 2
press enemyCanvasBtn
state
expect /WaveSpawner/currentWave 1
