# Damaged stored values boot, play and save like fresh ones: each is read
# into its range (clamped or defaulted, with a warning naming the key).
store set LodClear 2147483647
store set GEM -2147483648
store set PlaySpeed 2147483647
store set StatUp0 2147483647
store set MoveSpeed 100000.0
scene BeforeMain
step 10
state
expect /scene "MainGame"
expect /GameManager/lodClearIndex 2
expect /GameManager/gem 0
inspect lodBtns2
expect /Button/interactable true

# A run starts with the clamped stat level and speed, and a wave plays.
press gameStartBtn
state
expect /GameManager/gameStart true
# start health 15 (content/levels.json) plus the clamped level
expect /GameManager/maxHealth 100015
expect /GameManager/playSpeed 4
press startWaveBtn
step 5
state
expect /GameManager/gameStart true
