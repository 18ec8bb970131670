// £¹ki za przystankiem: stogi siana
node 800 0 stog_1 model 1100 0 60 0 laki/stog.t3d none
node 800 0 stog_2 model 1130 0 75 0 laki/stog.t3d none
include wspolne/teren.scm end
