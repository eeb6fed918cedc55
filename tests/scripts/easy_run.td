# An Easy run with a simple plan: the free arrow tower, one frost spire
# beside the road, a damage upgrade, then five waves (the last two at 2x).
# The hand is dealt from the seed, so run with --seed 1.
scene MainGame
frames 3
press gameStartBtn
frames 60
inspect WaveSpawner
expect /WaveSpawner/roadCount 1
expect /WaveSpawner/wayPoints0/3 [50.0,0.0,53.0]

# Build: the frost spire (second offer) on the cell beside the road.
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
inspect GameManager
expect /GameManager/supply 2
expect /GameManager/buildTCount 1

# Wave 1: two scouts, both shot down.
press startWaveBtn
step 15
inspect WaveSpawner
expect /WaveSpawner/currentWave 1
expect /WaveSpawner/enemyCount 0
inspect GameManager
expect /GameManager/killCount 2
expect /GameManager/health 10
expect /GameManager/waveIsStart false
expect /GameManager/gold 12

# A damage level for group 0 (the arrow tower) costs 2 gold.
press upgradeCanvasBtn
frames 2
press damageUpgBtn0
frames 2
inspect damageCostText0
expect /Text/text "4g"
press upgradeCanvasBtn
frames 5
inspect GameManager
expect /GameManager/gold 10
expect /GameManager/damageUpgradeIndex/0 1

press startWaveBtn
step 15
press startWaveBtn
step 15
press fastModeBtn
press startWaveBtn
step 10
press startWaveBtn
step 10
inspect WaveSpawner
expect /WaveSpawner/currentWave 5
inspect GameManager
expect /GameManager/killCount 20
expect /GameManager/health 10
expect /GameManager/playSpeed 2.0
expect /GameManager/gameOver false
state
expect /shown/startWaveBtn true
