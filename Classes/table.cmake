# The controller's table side and the login adapter's table listeners, on
# the table protocol.
target_sources(classes_app PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AppControllerTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainAppListeners.cpp
)
target_link_libraries(classes_app PUBLIC classes_protocol)

# Test doubles of the home screen's parts and the result popups.
fenn_layer(classes_table_testing
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/testing/TableScreenDoubles.cpp
  DEPS classes_session_testing classes_app engine
  NOT_SYSTEM
)

fenn_test(table_controller_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/table_routing_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/table_session_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/online_game_test.cpp
  DEPS classes_table_testing classes_session_testing classes_offline_testing classes_app classes
       session engine
       engine_testing fake_service_process talk
  LABELS "session;tsan"
  # Over a minute: four whole online games, each some seconds of real time
  # on the clock ten times as fast (the table screen's pacing).
  TIMEOUT 900
  # Whole online games are slow under TSan: one of them runs there.
  TSAN_FILTER "-Games/OnlineGameTest.*Rejoined:Games/OnlineGameTest.*/FirstLegal"
)
find_package(Python3 COMPONENTS Interpreter REQUIRED)
target_compile_definitions(table_controller_tests PRIVATE
  FENN_PYTHON="${Python3_EXECUTABLE}"
  FENN_ONLINE_CHECKER="${PROJECT_SOURCE_DIR}/tools/online_game/check_online.py")
