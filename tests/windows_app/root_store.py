# SPDX-License-Identifier: MIT
"""A certificate authority trusted in a wine prefix the way Windows trusts one: in the machine's
root store (the registry's SystemCertificates\\Root), where Schannel's chain checks look."""
import hashlib
import ssl
import struct

# A stored certificate is a list of properties: id, a reserved 1, length, then the bytes. The
# encoded certificate itself is property 32 (CERT_CERT_PROP_ID).
CERT_CERT_PROP_ID = 32


def registry_lines(pem_path):
    with open(pem_path, encoding="ascii") as f:
        der = ssl.PEM_cert_to_DER_cert(f.read())
    thumbprint = hashlib.sha1(der).hexdigest().upper()
    blob = struct.pack("<III", CERT_CERT_PROP_ID, 1, len(der)) + der
    return [rf"[HKEY_LOCAL_MACHINE\Software\Microsoft\SystemCertificates\Root\Certificates\{thumbprint}]",
            '"Blob"=hex:' + ",".join(f"{byte:02x}" for byte in blob)]
