// Golden pictures: a rendered picture compared with a PNG kept in the tree.
#ifndef PLATFORM_ENGINE_TESTS_GOLDEN_H_
#define PLATFORM_ENGINE_TESTS_GOLDEN_H_

#include <gtest/gtest.h>

#include <string>

namespace vistrel {

class Renderer;

// Compares |renderer|'s picture with "<name>.png" in the golden folder:
// pixels whose channels differ by more than a small tolerance may make up at
// most a small share of the picture. On a mismatch the picture and a map of
// the differing pixels are written to "golden-failures/" in the working
// directory. With FENN_UPDATE_GOLDEN=1 in the environment the golden file is
// rewritten instead.
::testing::AssertionResult matchesGolden(const Renderer& renderer, const std::string& name);

}  // namespace vistrel

#endif  // PLATFORM_ENGINE_TESTS_GOLDEN_H_
