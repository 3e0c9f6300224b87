# The lobby's home screen (built with the start-up's scenes), the stake
# picker, the leaderboard popup and the chips shop, with the quit popup that
# the home screen opens and the popups' helpers they share; in classes_app,
# which the controller's calls into them need (classes_popups depends on
# classes_app, not the other way).
target_sources(classes_app PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SetBetLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShopLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LeaderBoardLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BackButtonPopup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PopupSupport.cpp
)

# The lobby's named scenes for the snapshot program and the picture tests.
add_library(lobby_snapshot_scenes OBJECT ${CMAKE_CURRENT_LIST_DIR}/testing/LobbySnapshotScenes.cpp)
target_compile_options(lobby_snapshot_scenes PRIVATE ${FENN_WARNINGS})
target_link_libraries(lobby_snapshot_scenes PUBLIC classes_app snapshot_scenes engine_testing)

fenn_test(lobby_home_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/home_screen_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/stake_picker_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/leaderboard_shop_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/lobby_picture_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/home_online_game_test.cpp
  DEPS lobby_snapshot_scenes classes_table_testing classes_session_testing classes_offline_testing classes_app
       classes session services engine engine_testing snapshot_scenes fake_service_process http_peer talk
  LABELS "lobby;tsan"
  TIMEOUT 900
  # Whole online games are slow under TSan: one of them runs there.
  TSAN_FILTER "-HomeOnlineGameTest.WithoutTheRecordPlayNowJoinsAtOnce"
)
target_compile_definitions(lobby_home_tests PRIVATE
  FENN_GOLDEN_DIR="${CMAKE_CURRENT_LIST_DIR}/tests/golden"
  FENN_PYTHON="${Python3_EXECUTABLE}"
  FENN_ONLINE_CHECKER="${PROJECT_SOURCE_DIR}/tools/online_game/check_online.py")

# Every lobby, login and lobby-popup scene on the phone frame sizes.
fenn_test(lobby_phone_frame_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/lobby_phone_frames_test.cpp
  DEPS lobby_snapshot_scenes lobby_menu_scenes startup_snapshot_scenes popup_scenes classes_lobby classes_popups
       classes_app classes session services engine engine_testing snapshot_scenes talk
  LABELS "lobby"
  TIMEOUT 600
)
target_compile_definitions(lobby_phone_frame_tests PRIVATE FENN_GOLDEN_DIR="${CMAKE_CURRENT_LIST_DIR}/tests/golden")

# Taps on the running scene by tag or text, for the tests and the headless
# online game.
fenn_layer(classes_lobby_testing
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/testing/LobbyTaps.cpp
  DEPS engine_testing engine
  NOT_SYSTEM
)
target_link_libraries(lobby_home_tests PRIVATE classes_lobby_testing)
