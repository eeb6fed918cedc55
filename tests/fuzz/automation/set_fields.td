set GameManager gold 19
set GameManager health 3
inspect GameManager
expect /GameManager/gold 19
set pauseCanvas active true
set pauseCanvas active false
set WaveSpawner betweenWaveTime 0.25
press gameStartBtn
press startWaveBtn
step 3
