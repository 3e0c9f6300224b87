# XML (xmllite), Base64, URL encoding, crypt strings, byte buffers, locks.
