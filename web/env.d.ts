declare const __BRISALEN_API_BASE_URL__: string;
declare const __BRISALEN_SITE_HOST__: string;
