# The dialogs and the helpers every screen shares: the sound manager and the
# running scene's main layer (classes_ui), and the generic and status dialogs
# (classes_dialogs), which call the session hub and the controller.
fenn_layer(classes_ui
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/GameSoundManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RunningMainLayer.cpp
  DEPS engine
)

set(CLASSES_DIALOG_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/PopUpDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoadingDialog.cpp
)
fenn_layer(classes_dialogs
  SOURCES ${CLASSES_DIALOG_SOURCES}
  DEPS classes_ui engine session
)

# The dialogs' tests build the dialogs themselves against a fake session hub
# whose state they set (its header shadows the hub's), and link the fake
# controller, which records the logout.
fenn_test(dialog_tests
  SOURCES
    ${CLASSES_DIALOG_SOURCES}
    ${CMAKE_CURRENT_LIST_DIR}/tests/game_sound_manager_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/popup_dialog_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/loading_dialog_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/dialog_picture_test.cpp
    ${PROJECT_SOURCE_DIR}/platform/engine/tests/golden.cc
  DEPS classes_fakes classes_ui snapshot_scenes engine engine_testing talk
  LABELS "dialogs"
)
target_include_directories(dialog_tests BEFORE PRIVATE ${CMAKE_CURRENT_LIST_DIR}/tests/fakes/hub)
target_compile_definitions(dialog_tests PRIVATE FENN_GOLDEN_DIR="${CMAKE_CURRENT_LIST_DIR}/tests/golden")
