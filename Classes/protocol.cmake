# The table protocol: the push listeners and request tasks of the game
# service's table namespaces, over the XMPP client engine.
set(CLASSES_PROTOCOL_SOURCES
  TableStanzaText.cpp
  TableSenderCheck.cpp
  TableInformationListenerTask.cpp
  RoundStartListenerTask.cpp
  HandCardsReceivedListenerTask.cpp
  PlayerTurnListenerTask.cpp
  MoveCardListenerTask.cpp
  WinnerCardListenerTask.cpp
  SuitListenerTask.cpp
  UpdateSeatListenerTask.cpp
  BetValueListenerTask.cpp
  DealerTrumpListenerTask.cpp
  SelectedTrumpListenerTask.cpp
  StandUpTableListenerTask.cpp
  ScoreBoardInfoListenerTask.cpp
  PlayerUpdateMoneyTask.cpp
  GameModeInfoListenerTask.cpp
  LevelUpdateListenerTask.cpp
  DailyBonusListenerTask.cpp
  GameStuffListenerTask.cpp
  JoinPublicTableTask.cpp
  JoinTrumpVariationTableTask.cpp
  JoinPrivateTableTask.cpp
  SendBetValueTask.cpp
  TrumpSelectionTask.cpp
  ThrowCardTask.cpp
  SendIAmBackTask.cpp
  LeaveTableTask.cpp
  GetLeaderBoardTask.cpp
)
list(TRANSFORM CLASSES_PROTOCOL_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)

fenn_layer(classes_protocol
  SOURCES ${CLASSES_PROTOCOL_SOURCES}
  DEPS classes session xmpp
)

fenn_test(protocol_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/table_snapshot_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/table_push_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/lobby_push_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/table_request_test.cpp
  DEPS classes_protocol classes xmpp talk
  LABELS "protocol;tsan"
)

# The tasks on a logged-in client over an in-memory socket.
fenn_test(protocol_task_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/table_tasks_test.cpp
  DEPS classes_protocol classes session engine_testing xmpp talk
  LABELS "protocol;tsan"
)

# Recording what the listeners deliver, for the tests and the benchmark.
fenn_layer(classes_protocol_testing
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/testing/TableRecordLog.cpp
  DEPS classes_protocol
  NOT_SYSTEM
)

# End to end on loopback against the scripted service's hosted table.
fenn_test(protocol_service_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/table_service_test.cpp
  DEPS classes_protocol_testing classes_protocol classes session engine xmpp fake_service_process
       talk
  LABELS "protocol;tsan"
)

fenn_fuzz(table_protocol_fuzz
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz/table_protocol_fuzz.cpp
  DEPS classes_protocol classes session xmpp talk
)
