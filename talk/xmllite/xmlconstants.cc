// Names that XML itself defines.
#include "talk/xmllite/xmlconstants.h"

namespace buzz {

const QName QN_XMLNS(true, STR_EMPTY, STR_XMLNS);

}  // namespace buzz
