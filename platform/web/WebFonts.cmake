# The web fonts of the browser build, named once for the site's fonts
# (platform/web/CMakeLists.txt) and for the tables text is measured by in
# every browser (face_metrics.py, model/FaceMetrics.h), which the browser
# build and the native check of its labels' lines (tests/web) both generate.

# The faces the descriptions name stand in as Debian's files
# (model/FontStandIns.h), cut to the characters the windows show (printable
# ASCII, and the guillemets of the lesson subtitles).
set(KORVELLO_WEB_FONTS
    /usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf
    /usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf
    /usr/share/texmf/fonts/opentype/public/tex-gyre/texgyreadventor-bold.otf
)
set(KORVELLO_WEB_FONT_UNICODES U+0020-007E,U+00BB)

# Writes `output`, the C++ source of the web fonts' tables
# (platform/web/WebFaces.h), read from the same files cut the same way,
# by Debian's Python and fonttools (another python3 may come first in PATH).
function(korvello_web_face_tables output)
    set(script ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/face_metrics.py)
    add_custom_command(OUTPUT ${output}
        COMMAND /usr/bin/python3 ${script} --unicodes=${KORVELLO_WEB_FONT_UNICODES} --output=${output}
                ${KORVELLO_WEB_FONTS}
        DEPENDS ${script} ${KORVELLO_WEB_FONTS}
        COMMENT "Reading the web fonts' tables"
        VERBATIM)
endfunction()
