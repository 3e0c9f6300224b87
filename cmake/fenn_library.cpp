// Anchor source of the shipped shared library; every layer is linked in whole.
