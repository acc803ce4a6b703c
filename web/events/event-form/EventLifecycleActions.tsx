import { Button, Modal, Popconfirm, Space } from "antd";
import { Check, Trash2 } from "lucide-react";
import type { ReactNode } from "react";
import { useNavigate } from "react-router";
import { errorText, isStorageDeleteFailed, useAction, useStillHere } from "../../api";
import { eventsApi } from "../api";
import { isRecognitionPendingRefusal } from "../recognition/recognitionTexts";
import type { RecognitionJobs } from "../recognition/useRecognitionJobs";
import type { Event } from "../types";

interface EventLifecycleActionsProps {
  eventId: string;
  /** None until loaded, and after a failed load: then every action is offered. */
  status: string | undefined;
  onEventChange: (change: Partial<Event>) => void;
  recognition: RecognitionJobs;
  /** Where the events list is: the page goes back there once the event is deleted. */
  home: string;
  /** The form's own button, first in the row. */
  leading: ReactNode;
}

/** Waits until the user has answered the dialog; its "Descartar y publicar" only discards. */
function askAboutPendingRecognition(discard: () => Promise<unknown>): Promise<void> {
  return new Promise<void>((closed) =>
    Modal.confirm({
      title: "El OCR sigue pendiente",
      content:
        "Hay trabajos de OCR que no han terminado, y el evento no se publica hasta que se resuelvan. Puedes " +
        "descartarlos y publicar sin ellos: las fotos conservan los dorsales que ya tengan.",
      okText: "Descartar y publicar",
      cancelText: "Esperar al OCR",
      onOk: () => discard(),
      afterClose: closed,
    }),
  );
}

/** The row of actions on the whole event: publishing, archiving and deleting it. */
export function EventLifecycleActions({
  eventId,
  status,
  onEventChange,
  recognition,
  home,
  leading,
}: EventLifecycleActionsProps) {
  const navigate = useNavigate();
  const actions = useAction();
  const stillHere = useStillHere();

  // Publishing counts as running while its dialog is open, so a second press cannot stack another dialog.
  const publish = () =>
    actions.run(
      "publish",
      async () => {
        try {
          await eventsApi.publish(eventId);
        } catch (error) {
          if (!isRecognitionPendingRefusal(errorText(error, "Error al publicar"))) throw error;
          recognition.pendingAgain();
          // Publishing stays the user's next step.
          await askAboutPendingRecognition(recognition.discard);
          return false;
        }
        onEventChange({ status: "published" });
        return true;
      },
      {
        success: (published) => (published ? "Evento publicado" : null),
        failure: (error) => errorText(error, "Error al publicar"),
      },
    );

  const archive = () =>
    actions.run(
      "archive",
      async () => {
        await eventsApi.archive(eventId);
        onEventChange({ status: "archived" });
      },
      { success: "Evento archivado", failure: (error) => errorText(error, "Error al archivar") },
    );

  const remove = async () => {
    const onThisPage = stillHere();
    const outcome = await actions.run("remove", () => eventsApi.remove(eventId), {
      success: "Evento eliminado",
      failure: (error) =>
        isStorageDeleteFailed(error)
          ? {
              text: "No se pudieron eliminar los archivos del almacenamiento. El evento sigue intacto: vuelve a intentarlo.",
              seconds: 8,
            }
          : errorText(error, "Error al eliminar"),
    });
    if (outcome.state === "done" && onThisPage()) void navigate(home);
  };

  return (
    <Space wrap>
      {leading}
      {status !== "published" && (
        <Button
          icon={<Check strokeWidth={2} />}
          style={{ borderColor: "#22c55e", color: "#22c55e" }}
          onClick={() => void publish()}
        >
          Publicar
        </Button>
      )}
      {status !== "archived" && (
        <Button style={{ borderColor: "#f59e0b", color: "#f59e0b" }} onClick={() => void archive()}>
          Archivar
        </Button>
      )}
      <Popconfirm
        title="¿Eliminar este evento?"
        okText="Eliminar"
        cancelText="Cancelar"
        onConfirm={() => void remove()}
      >
        <Button danger icon={<Trash2 strokeWidth={2} />}>
          Eliminar
        </Button>
      </Popconfirm>
    </Space>
  );
}
