# The window steps in one mapwatch log: the maps in order are the splash,
# the main window, the page and the main window again; each step is the new
# window's map less the moment the window before it was unmapped. Prints the
# three in milliseconds: hand-over, banner, OK.
$1 == "map" { maps++; id[maps] = $2; at[maps] = $3 }
$1 == "unmap" && !($2 in gone) { gone[$2] = $3 }
END { printf "%.2f %.2f %.2f\n", at[2] - gone[id[1]], at[3] - gone[id[2]], at[4] - gone[id[3]] }
