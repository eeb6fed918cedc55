# Hard, with nothing built beyond the four free arrow towers: enemies leak
# through every wave until the health runs out and the run fails.
store set LodClear 2
scene MainGame
frames 3
press lodBtn
frames 2
press lodBtns2
frames 2
press gameStartBtn
frames 60
inspect WaveSpawner
expect /WaveSpawner/roadCount 4
expect /WaveSpawner/finalWave 50
press fastModeBtn
press fastModeBtn

# Wave 1: two scouts on each of the four roads; one gets through.
press startWaveBtn
step 8
inspect GameManager
expect /GameManager/playSpeed 4.0
expect /GameManager/killCount 7
expect /GameManager/health 9
expect /GameManager/gameFail false

press startWaveBtn
step 8
inspect GameManager
expect /GameManager/health 5

# Wave 3 takes the last five health points: the run fails.
press startWaveBtn
step 8
inspect GameManager
expect /GameManager/health 0
expect /GameManager/gameFail true
expect /GameManager/gameOver true
expect /GameManager/waveIsStart false
inspect WaveSpawner
expect /WaveSpawner/currentWave 3
inspect MainUI/failCanvas/curText
expect /Text/text "3"
store get BestWave
expect /value 3
state
expect /shown/failCanvas true
inspect mainCanvas
expect /active false

# Nothing plays on: the wave button is gone with the HUD.
press startWaveBtn
step 2
inspect WaveSpawner
expect /WaveSpawner/currentWave 3
