// Framework code reaching for the crypto backend (digests go through engine/crypto).
#include <openssl/evp.h>
