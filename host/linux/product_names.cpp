// SPDX-License-Identifier: MIT
// The maker's and the product's names, exported from the program so that the application
// library finds them at run time (the preference store names its folder after them).

#define TK_EXPORTED __attribute__((visibility("default")))

extern "C" TK_EXPORTED const char tovokesta_company_name[] = TOVOKESTA_COMPANY_NAME;
extern "C" TK_EXPORTED const char tovokesta_product_name[] = TOVOKESTA_PRODUCT_NAME;
