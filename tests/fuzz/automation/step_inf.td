# step inf: refused as a bad number, never cast to a frame count
step inf
