import { Button, Card, Form, Input, Typography, message } from "antd";
import { Lock, User } from "lucide-react";
import { useEffect, useRef, useState } from "react";
import { useNavigate } from "react-router";
import { homePathForRole, isPanelRole, refusalText, useAuth } from "../api";
import { loginFailureText } from "./loginFailureText";

interface Credentials {
  email: string;
  password: string;
}

export function LoginPage() {
  const { login, logout, sessionNotice, clearSessionNotice } = useAuth();
  const navigate = useNavigate();
  const [signingIn, setSigningIn] = useState(false);
  const busy = useRef(false);
  const shownNotice = useRef<string | null>(null);

  useEffect(() => {
    if (!sessionNotice) {
      shownNotice.current = null;
      return;
    }
    // StrictMode runs this twice with the same notice: show it once.
    if (shownNotice.current === sessionNotice) return;
    shownNotice.current = sessionNotice;
    void message.warning(sessionNotice, 8);
    clearSessionNotice();
  }, [sessionNotice, clearSessionNotice]);

  const submit = async ({ email, password }: Credentials) => {
    if (busy.current) return;
    busy.current = true;
    setSigningIn(true);
    try {
      const user = await login(email, password);
      if (!isPanelRole(user?.role)) {
        await logout();
        void message.error(refusalText(user?.role), 8);
        return;
      }
      void message.success("¡Bienvenido!");
      void navigate(homePathForRole(user.role));
    } catch (err) {
      void message.error(loginFailureText(err));
    } finally {
      busy.current = false;
      setSigningIn(false);
    }
  };

  return (
    <div
      style={{
        minHeight: "100vh",
        background: "#16161D",
        padding: 16,
        display: "flex",
        alignItems: "center",
        justifyContent: "center",
      }}
    >
      <Card
        variant="borderless"
        style={{ width: 400, maxWidth: "100%", boxShadow: "0 4px 24px rgba(0,0,0,0.3)", borderRadius: 12 }}
      >
        <div style={{ textAlign: "center", marginBottom: 24 }}>
          <Typography.Title level={3} style={{ marginTop: 0, marginBottom: 4, color: "#16161D" }}>
            brisalen
          </Typography.Title>
          <Typography.Text type="secondary">Panel del fotógrafo</Typography.Text>
        </div>
        <Form<Credentials> size="large" autoComplete="off" onFinish={(values) => void submit(values)}>
          <Form.Item name="email" rules={[{ required: true, message: "Ingresa tu email" }]}>
            <Input type="email" prefix={<User strokeWidth={2} />} placeholder="Email" />
          </Form.Item>
          <Form.Item name="password" rules={[{ required: true, message: "Ingresa tu contraseña" }]}>
            <Input.Password prefix={<Lock strokeWidth={2} />} placeholder="Contraseña" />
          </Form.Item>
          <Form.Item style={{ marginBottom: 0 }}>
            <Button type="primary" htmlType="submit" block loading={signingIn} style={{ fontWeight: 600 }}>
              Entrar
            </Button>
          </Form.Item>
        </Form>
      </Card>
    </div>
  );
}
