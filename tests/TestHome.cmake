# cmake -DFOLDER=<folder> -DLINK=<link> -P TestHome.cmake
# Empties <folder>, which holds the tests' user folders, and links it from <link>, the
# short name the tests reach it by. A link that another user holds cannot be replaced,
# and the run stops here.
file(REMOVE_RECURSE ${FOLDER})
file(MAKE_DIRECTORY ${FOLDER})
file(REMOVE ${LINK})
file(CREATE_LINK ${FOLDER} ${LINK} SYMBOLIC)
