#!/usr/bin/env bash
# Signs a Windows executable in place with Authenticode (osslsigncode), so
# that Windows names its publisher instead of "Unknown publisher".
#
#   sign.sh CERTIFICATE.pem KEY.pem FILE.exe
#
# No timestamp: the build is offline. A release signed this way stays valid
# only while the certificate does; one signed with a timestamp server
# (osslsigncode's -ts) outlives it.
set -euo pipefail
certificate=$1 key=$2 file=$3
osslsigncode sign -certs "$certificate" -key "$key" -h sha256 -n "Korvello DEMO" \
    -in "$file" -out "$file.signed" >/dev/null
mv "$file.signed" "$file"
