# Drives the program in a real X window on a private Xvfb server; needs xvfb, xdotool (and the
# Xlib it brings, which the test also calls) and python3-pil. Screenshots are left in this
# directory as real_window-*.png.
add_test(NAME real_window
    COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/real_window.sh" "$<TARGET_FILE:caption-game>"
    WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
set_tests_properties(real_window PROPERTIES TIMEOUT 120 LABELS gui)
