/** The back-end service's base address, without a slash at the end. */
export const apiBaseUrl: string = __BRISALEN_API_BASE_URL__;

/** Host name of the product's public web site. */
export const siteHost: string = __BRISALEN_SITE_HOST__;
