import type { ThemeConfig } from "antd";

export const brandTokens = {
  primary: "#6260A9",
  background: "#F5F5F8",
  text: "#080602",
  destructive: "#C2413B",
  radius: 10,
  card: "#FFFFFF",
  border: "#C9C9D6",
  mutedForeground: "#55556B",
  brandDark: "#16161D",
} as const;

export const appTheme: ThemeConfig = {
  token: {
    colorPrimary: brandTokens.primary,
    colorBgBase: brandTokens.background,
    colorTextBase: brandTokens.text,
    colorError: brandTokens.destructive,
    colorLink: brandTokens.primary,
    borderRadius: brandTokens.radius,
    colorBgContainer: brandTokens.card,
    colorBgElevated: brandTokens.card,
  },
};
