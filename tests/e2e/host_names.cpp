// SPDX-License-Identifier: MIT
// The maker's and the product's names, exported from the test program as the host program
// exports them, so the application keeps its preferences in the same folder as in the shop.
extern "C" __attribute__((visibility("default"))) const char tovokesta_company_name[] =
    TOVOKESTA_COMPANY_NAME;
extern "C" __attribute__((visibility("default"))) const char tovokesta_product_name[] =
    TOVOKESTA_PRODUCT_NAME;
