// Per-thread free lists for the small fixed-size nodes of element trees.
#ifndef TALK_XMLLITE_XMLNODEPOOL_H_
#define TALK_XMLLITE_XMLNODEPOOL_H_

#include <cstddef>

// Under a sanitizer nodes are neither pooled nor reused, so that a use after
// free is still found.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define FENN_XML_NO_POOL 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define FENN_XML_NO_POOL 1
#endif
#endif

namespace buzz {

// Elements, texts and attributes are made and freed by the hundred for every
// stanza; each thread keeps a bounded number of freed nodes of each size for
// reuse. A node may be freed on another thread than the one that made it.
// Under a sanitizer every node comes from the global allocator, so that a
// use after free is still found.
class XmlNodePool {
 public:
  // Memory for one node of |size| bytes.
  static void* Allocate(size_t size);
  // Gives back memory from Allocate with the same |size|.
  static void Release(void* node, size_t size);
};

}  // namespace buzz

#endif  // TALK_XMLLITE_XMLNODEPOOL_H_
