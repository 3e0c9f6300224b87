# The table screen: the view controller, the table scene and its table layer
# (one class over several files), the card and player sprites. They call the
# controller and it calls them, so they join its layer.
target_sources(classes_app PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TarsuViewController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GamePlayLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GamePlayLayerMoves.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GamePlayLayerHand.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GamePlayLayerRound.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GamePlayLayerTrump.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GamePlayLayerSideLayers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpriteBase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CardSprite.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TarsuCard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayerSprite.cpp
)
# The bid picker, trump chooser, scoreboard, in-game menu and table
# information, which the table layer opens; the scoreboard shows the winner
# popup, which comes here (the popups' helpers are in it already).
target_sources(classes_app PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/GameWinnerLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SelectCall.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TrumpSelect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScoreBoardLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MenuLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TableInformationLayer.cpp
)
# The programs' bids by touch on the bid picker.
target_sources(classes_offline_testing PRIVATE ${CMAKE_CURRENT_LIST_DIR}/testing/BidTouch.cpp)
target_link_libraries(classes_offline_testing PUBLIC engine_testing)

# The table screen's named scenes and the offline game's picture strip, an
# object library so that the snapshot program gets them by linking it.
add_library(table_snapshot_scenes OBJECT ${CMAKE_CURRENT_LIST_DIR}/testing/TableSnapshotScenes.cpp)
# The scenes of the table's layers and popups.
target_sources(table_snapshot_scenes PRIVATE ${CMAKE_CURRENT_LIST_DIR}/testing/TableLayerScenes.cpp)
target_compile_options(table_snapshot_scenes PRIVATE ${FENN_WARNINGS})
target_link_libraries(table_snapshot_scenes PUBLIC classes_offline_testing classes_app snapshot_scenes
                      engine_testing talk)

# The table screen's tests, on the virtual clock with the asset pack.
set(TABLE_SCREEN_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/tests/table_screen_fixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/table_view_controller_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/table_layout_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/table_sprites_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/table_scene_test.cpp
)
# The bid picker, trump chooser, scoreboard, menu, table information and
# the table layer's dealer, trump and side layers.
list(APPEND TABLE_SCREEN_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/tests/bid_picker_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/scoreboard_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/table_menu_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/table_trump_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/table_side_layers_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/table_pictures_test.cpp
)
fenn_test(table_screen_tests
  SOURCES ${TABLE_SCREEN_TEST_SOURCES}
  DEPS classes_offline_testing classes_session_testing classes_app classes session engine engine_testing
       snapshot_scenes talk
  LABELS "table"
)
target_link_libraries(table_screen_tests PRIVATE table_snapshot_scenes popup_scenes)
target_compile_definitions(table_screen_tests PRIVATE FENN_GOLDEN_DIR="${CMAKE_CURRENT_LIST_DIR}/tests/golden")

# The table screen against the scripted game service on loopback.
fenn_test(table_screen_service_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/table_screen_service_test.cpp
  DEPS classes_table_testing classes_session_testing classes_app classes session engine engine_testing
       fake_service_process snapshot_scenes talk
  LABELS "table;tsan"
)

# Pictures of the table screen per item shown, for the online program.
add_library(table_strip OBJECT ${CMAKE_CURRENT_LIST_DIR}/testing/TableStrip.cpp)
target_compile_options(table_strip PRIVATE ${FENN_WARNINGS})
target_link_libraries(table_strip PUBLIC table_snapshot_scenes snapshot_scenes classes_app engine)

# Moves, hand cards, bids and timers: playing the hand by synthetic touches
# (the tests and the game programs), and their tests.
target_sources(classes_offline_testing PRIVATE ${CMAKE_CURRENT_LIST_DIR}/testing/TableTouches.cpp)
target_sources(table_screen_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/tests/table_hand_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/table_moves_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/table_round_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/table_motion_pictures_test.cpp
)
# The table in motion for the snapshot program and the golden pictures.
target_sources(table_snapshot_scenes PRIVATE ${CMAKE_CURRENT_LIST_DIR}/testing/TableMotionScenes.cpp)
