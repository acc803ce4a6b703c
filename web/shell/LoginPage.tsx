import { Button, Card, Form, Input, Typography, message } from "antd";
import { Lock, User } from "lucide-react";
import { useEffect, useRef } from "react";
import { useNavigate } from "react-router";
import { homePathForRole, isPanelRole, refusalText, useAction, useAuth } from "../api";
import { loginFailureText } from "./loginFailureText";

/** A sign-in ends at the role's home, or is refused for an account that is not of the panel. */
type SignIn = { home: string } | { refusal: string };

interface Credentials {
  email: string;
  password: string;
}

export function LoginPage() {
  const { login, logout, sessionNotice, clearSessionNotice } = useAuth();
  const navigate = useNavigate();
  const actions = useAction();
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
    const outcome = await actions.run(
      "sign in",
      async (): Promise<SignIn> => {
        const user = await login(email, password);
        if (isPanelRole(user?.role)) return { home: homePathForRole(user.role) };
        await logout();
        return { refusal: refusalText(user?.role) };
      },
      {
        success: (signedIn) =>
          "refusal" in signedIn ? { text: signedIn.refusal, kind: "error", seconds: 8 } : "¡Bienvenido!",
        failure: loginFailureText,
      },
    );
    if (outcome.state === "done" && "home" in outcome.value) void navigate(outcome.value.home);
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
            <Button
              type="primary"
              htmlType="submit"
              block
              loading={actions.busy("sign in")}
              style={{ fontWeight: 600 }}
            >
              Entrar
            </Button>
          </Form.Item>
        </Form>
      </Card>
    </div>
  );
}
