# The offline game and the application controller. The classes that sit on
# the engine and call the controller (the controller itself, the offline
# table server and its save file, the table screen) form the layer
# classes_app, which the system library links in place of the model tests'
# fake controller.

fenn_layer(classes_app
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/AppController.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AppControllerText.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Generator.cpp
    ${CMAKE_CURRENT_LIST_DIR}/JsonReadAndWrite.cpp
  DEPS classes engine foundation
)

# Recording, playing and checking offline games, for the tests, the headless
# run and the benchmark.
fenn_layer(classes_offline_testing
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/testing/OfflineGameRecorder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/testing/HeadlessGame.cpp
    ${CMAKE_CURRENT_LIST_DIR}/testing/TemporaryDirectory.cpp
  DEPS classes_app classes engine
  NOT_SYSTEM
)

fenn_test(offline_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/computer_players_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/generator_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/full_game_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/save_file_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/app_controller_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/text_fitting_test.cpp
  DEPS classes_offline_testing classes_app classes engine engine_testing talk
)

fenn_fuzz(save_file_fuzz
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz/save_file_fuzz.cpp
  DEPS classes_app classes engine engine_testing talk
)
