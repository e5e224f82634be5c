# Tests of the checked-in pictures, icon and Windows resources (see resources/README.md).

set(CAPTION_RESOURCES_DIR "${CMAKE_CURRENT_LIST_DIR}/../resources")

add_qt_test(tst_pictures)
# The pictures are held to the layout tables that their generator draws from.
target_include_directories(tst_pictures PRIVATE "${PROJECT_SOURCE_DIR}/tools")

add_test(NAME resources_reproducible
    COMMAND sh "${CMAKE_CURRENT_LIST_DIR}/resources_reproducible.sh"
            "$<TARGET_FILE:make-resources>" "${CAPTION_RESOURCES_DIR}")

add_test(NAME resources_windres
    COMMAND sh "${CMAKE_CURRENT_LIST_DIR}/resources_windres.sh" "${CAPTION_RESOURCES_DIR}")
