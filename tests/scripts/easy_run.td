# An Easy run with a simple plan: the free arrow tower, one more tower beside
# the road, a damage upgrade, then five waves (the last two at 2x). Checked
# as relations (gold rose after the wave, the upgrade cost gold), so retuning
# the content keeps it true. The hand is dealt from the seed: run with --seed 1.
scene MainGame
frames 3
press gameStartBtn
frames 60
inspect WaveSpawner
expect /WaveSpawner/roadCount 1
expect /WaveSpawner/wayPoints0/3 [50.0,0.0,53.0]
inspect GameManager
keep supply /GameManager/supply
expect /GameManager/buildTCount 0

# Build: the second offer on the cell beside the road.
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
expect /GameManager/supply > $supply
expect /GameManager/buildTCount 1
keep gold /GameManager/gold

# Wave 1: the towers shoot, the wave ends and pays.
press startWaveBtn
step 20
inspect WaveSpawner
expect /WaveSpawner/currentWave 1
expect /WaveSpawner/enemyCount 0
inspect GameManager
expect /GameManager/killCount > 0
expect /GameManager/waveIsStart false
expect /GameManager/gold > $gold

# A damage level for group 0 (the arrow tower) costs gold and raises the
# price on its button.
inspect GameManager
keep gold /GameManager/gold
press upgradeCanvasBtn
frames 2
inspect damageCostText0
keep price /Text/text
press damageUpgBtn0
frames 2
inspect damageCostText0
expect /Text/text != $price
press upgradeCanvasBtn
frames 5
inspect GameManager
expect /GameManager/gold < $gold
expect /GameManager/damageUpgradeIndex/0 1
keep kills /GameManager/killCount

press startWaveBtn
step 20
press startWaveBtn
step 20
press fastModeBtn
press startWaveBtn
step 20
press startWaveBtn
step 20
inspect WaveSpawner
expect /WaveSpawner/currentWave 5
inspect GameManager
expect /GameManager/killCount > $kills
expect /GameManager/playSpeed 2
expect /GameManager/gameOver false
state
expect /shown/startWaveBtn true
