# step 1e9 asks for 6e10 frames, more than a frame count holds: refused as a bad number
step 1e9
