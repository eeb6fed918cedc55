scene MainGame
frames 3
press gameStartBtn
frames 60
press buildCanvasBtn
frames 2
press roadAndTurretBtns1
frames 5
dragcell 50 50 51 52
frames 10
press fixRoadBtn
frames 10
press buildCanvasBtn
frames 5
press startWaveBtn
step 20
inspect WaveSpawner
expect /WaveSpawner/currentWave 1
expect /WaveSpawner/enemyCount 0
inspect GameManager
expect /GameManager/gold 12
expect /GameManager/supply 2
expect /GameManager/buildTCount 1
press pauseBtn
frames 2
press saveBtn
inspect loadingBarCanvas
expect /active true
inspect GameManager
expect /GameManager/indexOfSaveAndLoad 0
frames 12
inspect loadingBarCanvas
expect /active false
store get HaveSaveFile0
expect /value 1
store get CW0
expect /value 1
store get Gold0
expect /value 12
press pauseMenuBtn
step 3
state
expect /scene "MainGame"
expect /shown/beforeStartCanvas true
expect /GameManager/gameStart false
expect /GameManager/gold 10
press loadBtn
frames 2
inspect roundTexts0
expect /Text/text "Round : 1"
inspect goldTexts0
expect /Text/text ": 12"
inspect lodTexts0
expect /Text/text "Easy"
inspect roundTexts1
expect /Text/text "No File."
press loadBtns0
frames 20
inspect newLoadCanvas
expect /active false
state
expect /shown/mainCanvas true
expect /GameManager/gameStart true
expect /GameManager/isLoaded true
expect /GameManager/indexOfSaveAndLoad 0
expect /GameManager/gold 12
expect /GameManager/health 10
expect /GameManager/buildTCount 1
expect /GameManager/supply 2
expect /WaveSpawner/currentWave 1
expect /WaveSpawner/wayPoints0/3 [50.0,0.0,53.0]
expect /BuildManager/minX 47
expect /BuildManager/maxX 53
expect /BuildManager/maxZ 56
expect /BuildManager/handTurretNum/1 5
inspect roundText
expect /Text/text "1"
store get FileNum0
expect /value 1
inspect loadingBarCanvas
expect /active false
press startWaveBtn
step 20
inspect WaveSpawner
expect /WaveSpawner/currentWave 2
