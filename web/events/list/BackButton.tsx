import { Button } from "antd";
import { ArrowLeft } from "lucide-react";
import { useNavigate } from "react-router";

/** "Volver": back to the role's events list. */
export function BackButton({ home }: { home: string }) {
  const navigate = useNavigate();
  return (
    <Button
      type="text"
      icon={<ArrowLeft strokeWidth={2} />}
      style={{ marginBottom: 16 }}
      onClick={() => void navigate(home)}
    >
      Volver
    </Button>
  );
}
