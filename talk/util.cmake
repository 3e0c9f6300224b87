# XML (xmllite), Base64, URL encoding, crypt strings, byte buffers, locks.
list(APPEND TALK_SOURCES
  base/base64.cc
  base/bytebuffer.cc
  base/cryptstring.cc
  base/url.cc
  base/urlencode.cc
  xmllite/qname.cc
  xmllite/xmlbuilder.cc
  xmllite/xmlelement.cc
  xmllite/xmlnodepool.cc
  xmllite/xmlnsstack.cc
  xmllite/xmlparser.cc
  xmllite/xmlprinter.cc
)
list(APPEND TALK_TEST_SOURCES
  tests/base64_test.cc
  tests/bytebuffer_test.cc
  tests/criticalsection_test.cc
  tests/cryptstring_test.cc
  tests/urlencode_test.cc
  tests/qname_test.cc
  tests/xmlelement_test.cc
  tests/xmlparser_test.cc
  tests/xmlprinter_test.cc
)

list(APPEND TALK_FUZZ_TARGETS xml_fuzzer)
fenn_fuzz(xml_fuzzer
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/xml_fuzzer.cc
  DEPS talk
)
