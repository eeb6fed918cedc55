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
# the start health plus one per level of the clamped 100000 (not INT_MAX)
expect /GameManager/maxHealth > 100000
expect /GameManager/maxHealth < 101000
expect /GameManager/playSpeed 4
press startWaveBtn
step 5
state
expect /GameManager/gameStart true
