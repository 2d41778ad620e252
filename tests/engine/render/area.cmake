# The drawing tests look at real pixels: an OpenGL ES 2 context on EGL's surfaceless platform
# (Mesa's llvmpipe), which needs no display. Leaks reported from inside Mesa and LLVM are
# suppressed by tests/lsan.supp, which ./test installs.
list(APPEND AREA_PROPERTIES LABELS gl)
# They stand on the engine alone, so they build while the game is in progress.
set_property(TARGET ${AREA_TARGET} PROPERTY LINK_LIBRARIES testsupport_core engine GTest::gtest_main GTest::gmock)
target_sources(${AREA_TARGET} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/TempFolder.cpp)

# The desktop program in a real window on a virtual display (label "display"; the install
# script installs Xvfb). The sanitized build's leak checker gets the same suppressions of the
# system's graphics and desktop libraries as ./test gives it, so the run is checked for leaks too.
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN AND TARGET cakeshop)
  foreach(check screenshot replay)
    add_test(NAME display.Window_${check} COMMAND ${CMAKE_CURRENT_LIST_DIR}/display/run_window.sh
                                                  $<TARGET_FILE:cakeshop> ${check})
    # xvfb-run picks a free display number, but two starting at once may pick the same one.
    set_tests_properties(display.Window_${check} PROPERTIES LABELS display TIMEOUT 120 RESOURCE_LOCK xvfb
                         ENVIRONMENT_MODIFICATION
                         "LSAN_OPTIONS=set:suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0")
  endforeach()
endif()
