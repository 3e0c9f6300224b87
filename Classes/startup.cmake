# The controller's lifecycle and the scenes of a player without a login: the
# splash, the login scene and the guest sign-up, with the entries of the home
# and table screens that the lifecycle switches to.
set(FENN_ANALYTICS_API_KEY "FENN0ANALYTICS0KEY00" CACHE STRING
    "the analytics service's API key (20 upper-case letters and digits)")
set(FENN_WEB_HOST "www.fenn.example" CACHE STRING "the maker's web host (privacy page)")

target_sources(classes_app PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AppControllerLifecycle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShowSplash.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoginScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GuestLogin.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameScene.cpp
)
target_link_libraries(classes_app PUBLIC foundation_app services)
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/AppControllerLifecycle.cpp PROPERTIES
  COMPILE_DEFINITIONS "FENN_ANALYTICS_API_KEY=\"${FENN_ANALYTICS_API_KEY}\"")
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/LoginScene.cpp PROPERTIES
  COMPILE_DEFINITIONS "FENN_WEB_HOST=\"${FENN_WEB_HOST}\"")

# The launch, the lifecycle and the scenes on the asset pack, with the
# session against the scripted service on loopback.
fenn_test(startup_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/lifecycle_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/login_scenes_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/end_to_end_test.cpp
  DEPS classes_offline_testing classes_session_testing classes_app classes session engine engine_testing
       snapshot_scenes
       fake_service_process talk
  LABELS "session;tsan"
)
target_compile_definitions(startup_tests PRIVATE FENN_GOLDEN_DIR="${CMAKE_CURRENT_LIST_DIR}/tests/golden")

# The launch's named scenes, an object library so that the snapshot program
# gets them by linking it.
add_library(startup_snapshot_scenes OBJECT ${CMAKE_CURRENT_LIST_DIR}/testing/StartupSnapshotScenes.cpp)
target_compile_options(startup_snapshot_scenes PRIVATE ${FENN_WARNINGS})
target_link_libraries(startup_snapshot_scenes PUBLIC classes_app snapshot_scenes engine_testing)
target_link_libraries(startup_tests PRIVATE startup_snapshot_scenes)
target_sources(startup_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/tests/startup_picture_test.cpp)

# The reachability from the Java stand-in, in the binary's one JVM.
fenn_jvm_test(startup_jvm_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/startup_jvm_test.cpp
  LAYERS classes_app classes_dialogs classes_ui classes_protocol classes services tasks session xmpp
         foundation_app foundation engine talk
  DEPS snapshot_scenes engine_testing
)
