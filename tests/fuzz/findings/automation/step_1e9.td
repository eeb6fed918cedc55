# step 1e9 casts 6e10 frames to int (Automation::Run)
step 1e9
