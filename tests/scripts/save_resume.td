# A run saved between waves from the pause panel, left to the title, and
# resumed from the load screen: the board, the resources and the wave counter
# come back as they were saved. Hand dealt from the default seed. What is
# saved is kept from the run itself, so retuning the content keeps it true.
scene MainGame
frames 3
press gameStartBtn
frames 60
inspect GameManager
keep startGold /GameManager/gold

# Build one piece from the hand beside the road.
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

# One wave, to its end.
press startWaveBtn
step 20
inspect WaveSpawner
expect /WaveSpawner/currentWave 1
expect /WaveSpawner/enemyCount 0
inspect GameManager
expect /GameManager/buildTCount 1
keep gold /GameManager/gold
keep supply /GameManager/supply
keep health /GameManager/health
state
keep road0 /WaveSpawner/wayPoints0
keep minX /BuildManager/minX
keep maxX /BuildManager/maxX
keep minZ /BuildManager/minZ
keep maxZ /BuildManager/maxZ
keep hand /BuildManager/handTurretNum
keep roadCells /BuildManager/isRoad
keep turretCells /BuildManager/isTowel
keep roadNums /BuildManager/roadNums

# Save from the pause panel: the first save of the run takes slot 0, and the
# loading bar shows until the board's last column is written.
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
expect /value $gold

# Back to the title: a fresh scene with an empty board.
press pauseMenuBtn
step 3
state
expect /scene "MainGame"
expect /shown/beforeStartCanvas true
expect /GameManager/gameStart false
expect /GameManager/gold $startGold

# The load screen lists the slot; its button resumes the run.
press loadBtn
frames 2
inspect roundTexts0
expect /Text/text "Round : 1"
inspect goldTexts0
expect /Text/text ": $gold"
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
expect /GameManager/gold $gold
expect /GameManager/health $health
expect /GameManager/buildTCount 1
# Supply comes back only through the rebuilt turret.
expect /GameManager/supply $supply
expect /WaveSpawner/currentWave 1
expect /WaveSpawner/wayPoints0 $road0
expect /BuildManager/minX $minX
expect /BuildManager/maxX $maxX
expect /BuildManager/minZ $minZ
expect /BuildManager/maxZ $maxZ
expect /BuildManager/handTurretNum $hand
expect /BuildManager/isRoad $roadCells
expect /BuildManager/isTowel $turretCells
expect /BuildManager/roadNums $roadNums
inspect roundText
expect /Text/text "1"
store get FileNum0
expect /value 1
inspect loadingBarCanvas
expect /active false

# The resumed run plays on: its next wave is wave 2.
press startWaveBtn
step 20
inspect WaveSpawner
expect /WaveSpawner/currentWave 2
