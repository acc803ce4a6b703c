import { Button, Space, Typography } from "antd";
import { TriangleAlert } from "lucide-react";
import { Component, type ReactNode } from "react";
import { useLocation, useNavigate } from "react-router";
import { homePathForRole, useAuth } from "../api";
import { brandTokens } from "./brandTokens";

interface CatcherProps {
  /** Changes with every navigation: a new address draws its page afresh. */
  navigation: string;
  onHome: () => void;
  children: ReactNode;
}

interface CatcherState {
  failed: boolean;
  navigation: string;
}

class DrawingFailureCatcher extends Component<CatcherProps, CatcherState> {
  override state: CatcherState = { failed: false, navigation: this.props.navigation };

  static getDerivedStateFromProps(props: CatcherProps, state: CatcherState): Partial<CatcherState> | null {
    return props.navigation === state.navigation ? null : { navigation: props.navigation, failed: false };
  }

  static getDerivedStateFromError(): Partial<CatcherState> {
    return { failed: true };
  }

  // The failed page is no longer mounted, so drawing it again starts it afresh.
  private retry = () => this.setState({ failed: false });

  override render() {
    if (!this.state.failed) return this.props.children;
    return (
      <div role="alert" style={{ padding: "48px 24px", textAlign: "center" }}>
        <TriangleAlert strokeWidth={2} size={40} color={brandTokens.destructive} aria-hidden />
        <Typography.Title level={5} style={{ marginTop: 16 }}>
          Algo salió mal al mostrar esta página.
        </Typography.Title>
        <Space>
          <Button type="primary" onClick={this.retry}>
            Reintentar
          </Button>
          <Button onClick={this.props.onHome}>Ir al inicio</Button>
        </Space>
      </div>
    );
  }
}

/**
 * Keeps a page that throws while drawing from taking the whole window with it: the page's
 * place shows the failure, everything around it stays usable.
 */
export function RouteErrorBoundary({ children }: { children: ReactNode }) {
  const { user } = useAuth();
  const navigate = useNavigate();
  const { key } = useLocation();
  return (
    <DrawingFailureCatcher navigation={key} onHome={() => void navigate(homePathForRole(user?.role))}>
      {children}
    </DrawingFailureCatcher>
  );
}
