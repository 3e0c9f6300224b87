# The controller's session side and the login adapter, on the session hub.
# The connection values and the guest id's words are deployment settings.
set(FENN_XMPP_SERVER_HOST "xmpp.fenn.example" CACHE STRING "the game's XMPP server host name")
set(FENN_XMPP_DOMAIN "fenn.example" CACHE STRING "the game's XMPP domain")
set(FENN_GAME_SERVICE_JID "tarsu.fenn.example" CACHE STRING "the game service's JID")
set(FENN_GUEST_ID_PREFIX "fenng_" CACHE STRING "the guest id's six-character prefix word")
set(FENN_GUEST_ID_SUFFIX "_tarsugm" CACHE STRING "the guest id's eight-character suffix word")

target_sources(classes_app PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AppControllerSession.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainAppSession.cpp
)
target_link_libraries(classes_app PUBLIC classes_dialogs classes_ui session tasks services android)
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/MainAppSession.cpp PROPERTIES
  COMPILE_DEFINITIONS "FENN_XMPP_SERVER_HOST=\"${FENN_XMPP_SERVER_HOST}\";FENN_XMPP_DOMAIN=\"${FENN_XMPP_DOMAIN}\";FENN_GAME_SERVICE_JID=\"${FENN_GAME_SERVICE_JID}\";FENN_GUEST_ID_PREFIX=\"${FENN_GUEST_ID_PREFIX}\";FENN_GUEST_ID_SUFFIX=\"${FENN_GUEST_ID_SUFFIX}\"")

# Test doubles of the login scene and the home screen.
fenn_layer(classes_session_testing
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/testing/SessionScreenDoubles.cpp
  DEPS classes_app engine
  NOT_SYSTEM
)

# The controller and the login adapter on the hub's real XMPP thread against
# the scripted game service; the player picture against the loopback peer.
fenn_test(session_controller_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/session_controller_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/player_picture_test.cpp
  DEPS classes_session_testing classes_app classes session tasks services engine engine_testing
       fake_service_process http_peer snapshot_scenes talk
  LABELS "session;tsan"
)
