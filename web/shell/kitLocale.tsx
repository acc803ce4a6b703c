import { ConfigProvider } from "antd";
import esES from "antd/locale/es_ES";

/**
 * The widget kit's own texts (date pickers, pagination, empty tables, the names of its icons) in Spanish. Its date
 * panels read the date library's "es" locale, which must be registered first: weeks then start on Monday.
 */
export const kitLocale = esES;

// Toasts and confirmation dialogs opened through the kit's global functions live outside the app's tree: they get the
// same language, and keep the kit's default colours.
ConfigProvider.config({
  holderRender: (children) => <ConfigProvider locale={kitLocale}>{children}</ConfigProvider>,
});
