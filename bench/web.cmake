# One large download through the web layer: the peak of the heap against the body's size.
if(TARGET services AND TARGET http_peer)
  fenn_bench(web_download_bench
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/web_download_bench.cc
    DEPS services engine_testing http_peer
  )
endif()
