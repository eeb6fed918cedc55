# Hard, with nothing built beyond the free arrow towers: enemies leak
# through the waves until the health runs out and the run fails. Checked as
# relations, so retuning enemies, turrets or waves keeps it true.
store set LodClear 2
scene MainGame
frames 3
press lodBtn
frames 2
press lodBtns2
frames 2
press gameStartBtn
frames 60
inspect GameManager
keep health /GameManager/maxHealth
expect /GameManager/health $health
expect /GameManager/killCount 0
press fastModeBtn
press fastModeBtn
inspect GameManager
expect /GameManager/playSpeed 4

# Wave 1 on every road: the towers shoot some, the rest walk into the base.
press startWaveBtn
step 8
inspect GameManager
expect /GameManager/killCount > 0
expect /GameManager/health < $health
expect /GameManager/gameFail false

# The next leaks take the last health points: the run fails.
set GameManager health 1
press startWaveBtn
step 8
press startWaveBtn
step 8
press startWaveBtn
step 8
inspect GameManager
expect /GameManager/health <= 0
expect /GameManager/gameFail true
expect /GameManager/gameOver true
expect /GameManager/waveIsStart false
inspect WaveSpawner
keep wave /WaveSpawner/currentWave
expect /WaveSpawner/currentWave > 1
inspect MainUI/failCanvas/curText
expect /Text/text "$wave"
store get BestWave
expect /value $wave
state
expect /shown/failCanvas true
inspect mainCanvas
expect /active false

# Nothing plays on: the wave button is gone with the HUD.
press startWaveBtn
step 2
inspect WaveSpawner
expect /WaveSpawner/currentWave $wave
