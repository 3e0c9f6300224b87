# The lobby's menu screens: settings, sound options, the player's profile
# and the picture tutorial (classes_lobby), and the in-app web view, which
# joins the controller's layer so that the controller installs it as its
# web view. This fragment runs before the controller's layer and the web
# host are defined: those steps wait for the end of the directory.
set(LOBBY_MENU_DIR ${CMAKE_CURRENT_LIST_DIR})

function(fenn_lobby_menu_join_app)
  target_sources(classes_app PRIVATE
    ${LOBBY_MENU_DIR}/LobbyMenuSupport.cpp
    ${LOBBY_MENU_DIR}/WebViewLayer.cpp
  )
  set_source_files_properties(${LOBBY_MENU_DIR}/SettingLayer.cpp PROPERTIES
    COMPILE_DEFINITIONS "FENN_WEB_HOST=\"${FENN_WEB_HOST}\"")
endfunction()
cmake_language(DEFER CALL fenn_lobby_menu_join_app)

fenn_layer(classes_lobby
  SOURCES
    ${LOBBY_MENU_DIR}/SettingLayer.cpp
    ${LOBBY_MENU_DIR}/SoundOptionsLayer.cpp
    ${LOBBY_MENU_DIR}/UserProfileLayer.cpp
    ${LOBBY_MENU_DIR}/TutorialPage.cpp
    ${LOBBY_MENU_DIR}/TutorialHelper.cpp
    ${LOBBY_MENU_DIR}/TutorialOverlay.cpp
  DEPS classes_popups classes_app classes_ui services engine foundation_app
)

# Named scenes of the menu screens for the snapshot program and the picture tests.
add_library(lobby_menu_scenes OBJECT ${LOBBY_MENU_DIR}/testing/LobbyMenuScenes.cpp)
target_compile_options(lobby_menu_scenes PRIVATE ${FENN_WARNINGS})
target_link_libraries(lobby_menu_scenes PUBLIC classes_lobby classes_app snapshot_scenes engine)

fenn_test(lobby_menu_tests
  SOURCES
    ${LOBBY_MENU_DIR}/tests/settings_layer_test.cpp
    ${LOBBY_MENU_DIR}/tests/sound_options_test.cpp
    ${LOBBY_MENU_DIR}/tests/user_profile_test.cpp
    ${LOBBY_MENU_DIR}/tests/web_view_layer_test.cpp
    ${LOBBY_MENU_DIR}/tests/tutorial_overlay_test.cpp
    ${LOBBY_MENU_DIR}/tests/lobby_menu_picture_test.cpp
    ${PROJECT_SOURCE_DIR}/shared/services/tests/web_test_support.cc
  DEPS lobby_menu_scenes classes_lobby classes_session_testing classes_popups classes_app classes session
       services http_peer
       engine engine_testing snapshot_scenes talk
  LABELS "lobby;tsan"
)
target_compile_definitions(lobby_menu_tests PRIVATE FENN_GOLDEN_DIR="${LOBBY_MENU_DIR}/tests/golden")
