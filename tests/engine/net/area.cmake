# The TLS test serves a self-signed certificate made at run time with OpenSSL.
find_package(OpenSSL REQUIRED)
target_link_libraries(${AREA_TARGET} PRIVATE OpenSSL::SSL OpenSSL::Crypto)
