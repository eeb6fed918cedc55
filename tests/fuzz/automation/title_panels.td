store set GEM 30
store set MoveSpeed 0.5
store get GEM
expect /value 30
press upgStatsBtn
frames 2
inspect upgStatsPanel
press upgStatsExitBtn
press achievementsBtn
frames 2
press achievementsExitBtn
press lodBtn
frames 2
press lodBtns0
press lodExitBtn
press shopBtn
frames 2
press shopExitBtn
press guideBtn
frames 2
press guideExitBtn
press optionBtn
frames 2
press soundActiveBtn
press optionExitBtn
press loadBtn
frames 2
press loadExitBtn
state
expect /scene "MainGame"
