import { Button, Layout, Menu, Typography } from "antd";
import { Calendar, LogOut, Plus, Settings, ShoppingCart, Users } from "lucide-react";
import { Suspense } from "react";
import { Outlet, useLocation, useNavigate } from "react-router";
import { homePathForRole, useAuth } from "../api";
import { clipText } from "../format";
import { brandTokens } from "./brandTokens";
import { ORDERS_PATH, USERS_PATH, selectedMenuKey } from "./menuSelection";
import { QuotaBadge } from "./QuotaBadge";
import { RouteErrorBoundary } from "./RouteErrorBoundary";

const line = `1px solid ${brandTokens.border}`;

function BrandBlock() {
  return (
    <div style={{ padding: "16px 24px", borderBottom: line, display: "flex", alignItems: "center", gap: 8 }}>
      <div
        style={{
          width: 32,
          height: 32,
          borderRadius: 8,
          background: brandTokens.primary,
          color: "#FFFFFF",
          fontWeight: 700,
          fontSize: 14,
          display: "flex",
          alignItems: "center",
          justifyContent: "center",
        }}
      >
        b
      </div>
      <Typography.Text strong style={{ fontSize: 16, color: brandTokens.brandDark }}>
        brisalen
      </Typography.Text>
    </div>
  );
}

/** The frame of every signed-in page: side menu, header and the matched page. */
export function AppLayout() {
  const { user, logout } = useAuth();
  const navigate = useNavigate();
  const { pathname } = useLocation();
  const home = homePathForRole(user?.role);
  const selected = selectedMenuKey(pathname, home);

  const items = [
    { key: home, icon: <Calendar strokeWidth={2} />, label: "Eventos" },
    { key: `${home}/new`, icon: <Plus strokeWidth={2} />, label: "Nuevo Evento" },
    { key: USERS_PATH, icon: <Users strokeWidth={2} />, label: "Clientes" },
    { key: ORDERS_PATH, icon: <ShoppingCart strokeWidth={2} />, label: "Pedidos" },
    { key: `${home}/settings`, icon: <Settings strokeWidth={2} />, label: "Ajustes" },
  ];

  const signOut = async () => {
    await logout();
    void navigate("/login");
  };

  return (
    <Layout style={{ minHeight: "100vh" }}>
      <Layout.Sider width={220} theme="light" style={{ background: brandTokens.card, borderRight: line }}>
        <BrandBlock />
        <Menu
          mode="inline"
          items={items}
          selectedKeys={selected ? [selected] : []}
          onClick={({ key }) => void navigate(key)}
          style={{ borderInlineEnd: "none" }}
        />
      </Layout.Sider>
      <Layout>
        <Layout.Header
          style={{
            height: 56,
            lineHeight: "normal",
            background: brandTokens.card,
            borderBottom: line,
            padding: "0 24px",
            display: "flex",
            alignItems: "center",
            justifyContent: "space-between",
          }}
        >
          <div>
            <QuotaBadge />
          </div>
          <div style={{ display: "flex", alignItems: "center", gap: 8 }}>
            <Typography.Text type="secondary" style={{ fontSize: 13 }}>
              {clipText(user?.email ?? "")}
            </Typography.Text>
            <Button
              type="text"
              icon={<LogOut strokeWidth={2} />}
              style={{ color: brandTokens.mutedForeground }}
              onClick={() => void signOut()}
            >
              Salir
            </Button>
          </div>
        </Layout.Header>
        <Layout.Content style={{ padding: 24, background: brandTokens.background }}>
          {/* The frame stays while a screen's script is fetched on its first visit. */}
          <RouteErrorBoundary>
            <Suspense fallback={null}>
              <Outlet />
            </Suspense>
          </RouteErrorBoundary>
        </Layout.Content>
      </Layout>
    </Layout>
  );
}
