# The controller's deep links, mail, rate-us, shop entry and web pages, and
# the lobby and result popups (about, quit, chips, winner, level-up, daily
# bonus), which read the controller.
set(FENN_SUPPORT_MAIL "support@fenn.example" CACHE STRING "the support mail address")
set(FENN_STORE_PACKAGE_ID "org.fenn.game" CACHE STRING "the app's package id in the store link")
set(FENN_WEBVIEW_CLOSE_HOST "close.webview" CACHE STRING "the pseudo-host pages load to close the web view")

target_sources(classes_app PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AppControllerLinks.cpp
)
# The result popups the controller shows itself (chips won or lost, level-up,
# daily bonus) are built into classes_app: its start-up installs them.
target_sources(classes_app PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ChipsWinLosePopup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelUpdateLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DailyBonusLayer.cpp
)
target_link_libraries(classes_app PUBLIC services)
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/AppControllerLinks.cpp PROPERTIES
  COMPILE_DEFINITIONS "FENN_SUPPORT_MAIL=\"${FENN_SUPPORT_MAIL}\";FENN_STORE_PACKAGE_ID=\"${FENN_STORE_PACKAGE_ID}\";FENN_WEBVIEW_CLOSE_HOST=\"${FENN_WEBVIEW_CLOSE_HOST}\"")

# The popups' shared helpers, the quit popup and the winner popup are built
# into classes_app (Classes/ui_lobby.cmake, Classes/table_screen.cmake): the
# home screen and the scoreboard use them.
fenn_layer(classes_popups
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/AboutGameLayer.cpp
  DEPS classes_app classes_ui engine
)

# Named scenes of the popups for the snapshot program and the picture tests.
add_library(popup_scenes OBJECT ${CMAKE_CURRENT_LIST_DIR}/testing/PopupScenes.cpp)
target_compile_options(popup_scenes PRIVATE ${FENN_WARNINGS})
target_link_libraries(popup_scenes PUBLIC classes_popups classes_app snapshot_scenes engine)

fenn_test(popup_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/lobby_popups_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/result_popups_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/daily_bonus_test.cpp
  DEPS classes_popups classes_app classes session engine engine_testing snapshot_scenes talk
  LABELS "popups"
)

# Test doubles of the web view, the shop and the home screen's quick join.
fenn_layer(classes_link_testing
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/testing/LinkScreenDoubles.cpp
  DEPS classes_session_testing classes_app engine
  NOT_SYSTEM
)

fenn_test(link_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/deep_link_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/tests/support_shop_web_test.cpp
  DEPS classes_link_testing classes_session_testing classes_app classes session engine engine_testing
       snapshot_scenes talk
  LABELS "links"
)

# With the Java side in a real JVM and the scripted service.
fenn_jvm_test(links_jvm_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/links_jvm_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/tests/popup_picture_jvm_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/testing/PopupScenes.cpp
  LAYERS classes_link_testing classes_session_testing classes_popups classes_app classes_dialogs
         classes_ui classes_protocol classes services tasks session xmpp foundation_app foundation
         fake_service_process
         snapshot_scenes engine_testing engine talk
)
target_compile_definitions(links_jvm_tests PRIVATE FENN_GOLDEN_DIR="${CMAKE_CURRENT_LIST_DIR}/tests/golden")
