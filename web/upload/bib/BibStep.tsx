import { Button, Flex, Input, InputNumber, Space, Typography, message } from "antd";
import { useEffect, useRef, useState } from "react";
import { useLatestLoad, type PlateBox } from "../../api";
import { readLocalFile, rejectionText } from "../../host";
import { photoObjectUrl } from "./photoBlob";
import { PhotoStrip } from "./PhotoStrip";
import { PlateDrawingArea } from "./PlateDrawingArea";
import { markPlate, plateNumberInput, removedPlatesText } from "./plateMarking";
import { DEFAULT_EXPECTED_DIGITS, coveredDigits } from "./plateSet";
import { PlateSummary } from "./PlateSummary";
import type { LocalPhoto } from "../types";
import type { useBibConfiguration } from "./useBibConfiguration";

const small = { fontSize: 12 } as const;

interface Props {
  items: LocalPhoto[];
  bib: ReturnType<typeof useBibConfiguration>;
  onContinue: () => void;
}

/** Step "dorsal": the bib length, reference plates marked on the batch's photos, and "Continuar". */
export function BibStep({ items, bib, onContinue }: Props) {
  const { plateSet } = bib;
  const digits = plateSet.expectedDigits;
  const [selected, setSelected] = useState<number | null>(null);
  const [photoUrl, setPhotoUrl] = useState<string | null>(null);
  const [box, setBox] = useState<PlateBox | null>(null);
  const [numero, setNumero] = useState("");
  const imageRef = useRef<HTMLImageElement | null>(null);
  // Only the latest selection's photo is shown; a read for an earlier one is dropped.
  const photoRead = useLatestLoad();
  const readingIndex = useRef<number | null>(null);
  // Each selection gets a number, so a plate checked for an earlier selection is not added.
  const selection = useRef(0);
  const marking = useRef(false);

  // At most one object URL: revoked when replaced, cleared or the step goes.
  useEffect(
    () => () => {
      if (photoUrl) URL.revokeObjectURL(photoUrl);
    },
    [photoUrl],
  );
  useEffect(
    () => () => {
      selection.current += 1;
    },
    [],
  );

  const clearSelection = () => {
    selection.current += 1;
    photoRead.drop();
    setSelected(null);
    setPhotoUrl(null);
    setBox(null);
    setNumero("");
  };

  const select = async (index: number) => {
    // Choosing the photo being read again only waits for that read.
    if (photoRead.running() && readingIndex.current === index) return;
    selection.current += 1;
    readingIndex.current = index;
    setSelected(index);
    setBox(null);
    setNumero("");
    setPhotoUrl(null);
    const photo = items[index];
    await photoRead.load(
      () => readLocalFile(photo.path),
      (bytes) => setPhotoUrl(photoObjectUrl(bytes, photo.name)),
      (rejection) => {
        void message.error(`No se pudo leer la foto: ${rejectionText(rejection)}`);
        setSelected(null);
      },
    );
  };

  const mark = async () => {
    if (marking.current || selected === null) return;
    marking.current = true;
    const ticket = selection.current;
    try {
      const outcome = await markPlate({
        image: imageRef.current,
        hasPhotoUrl: photoUrl !== null,
        box,
        numero,
        expectedDigits: digits,
        plateCount: plateSet.plates.length,
        filename: items[selected].name,
      });
      if (ticket !== selection.current) return;
      if (outcome.kind === "warning") void message.warning(outcome.text);
      else if (outcome.kind === "error") void message.error(outcome.text);
      else if (outcome.kind === "added") {
        bib.addPlate(outcome.plate);
        void message.success("Placa añadida: el motor verificará cada dígito contra la tipografía del evento");
        clearSelection();
      }
    } finally {
      marking.current = false;
    }
  };

  const changeDigits = (value: number | null) => {
    const next = value === null ? DEFAULT_EXPECTED_DIGITS : Math.min(4, Math.max(1, Math.round(value)));
    const removed = bib.setExpectedDigits(next);
    if (removed > 0) void message.info(removedPlatesText(removed, next));
  };

  const covered = coveredDigits(plateSet);

  return (
    <Space orientation="vertical" size="middle" style={{ width: "100%" }}>
      <Typography.Text strong>Configura los dorsales del evento</Typography.Text>
      <Flex wrap align="center" gap={8}>
        <span>Longitud de dorsal (dígitos):</span>
        <InputNumber min={1} max={4} value={digits} onChange={changeDigits} />
        <Typography.Text type="secondary" style={small}>
          Se guarda para este evento y el motor la usa en cada foto.
        </Typography.Text>
      </Flex>
      {(plateSet.plates.length > 0 || covered.length > 0) && (
        <PlateSummary plates={plateSet.plates} covered={covered} onRemove={bib.removePlate} />
      )}
      <Typography.Text type="secondary" style={small}>
        Añade hasta 4 placas: elige una foto nítida, arrastra el recuadro sobre su fila de números y escribe el número.
        El motor exige que cada dígito que lea esté verificado o reparado contra estas placas; cuanta más cobertura, más
        dorsales correctos.
      </Typography.Text>
      <PhotoStrip photos={items} selected={selected} onSelect={(index) => void select(index)} />
      {selected !== null && (
        <Flex gap={16} align="flex-start">
          <div style={{ flex: "1 1 58%", minWidth: 0 }}>
            <PlateDrawingArea
              photoUrl={photoUrl}
              name={items[selected].name}
              box={box}
              onBox={setBox}
              imageRef={imageRef}
            />
          </div>
          <Space orientation="vertical" size="small" style={{ flex: "1 1 38%", minWidth: 280 }}>
            <Typography.Text type="secondary" style={small}>
              Arrastra sobre la fila de números (solo los dígitos, con un poco de aire).
            </Typography.Text>
            <Space.Compact block>
              <Input
                placeholder={`Número de la placa (${digits} dígitos)`}
                value={numero}
                onChange={(e) => setNumero(plateNumberInput(e.target.value, digits))}
                onPressEnter={() => void mark()}
              />
              <Button type="primary" onClick={() => void mark()}>
                Marcar como referencia
              </Button>
            </Space.Compact>
          </Space>
        </Flex>
      )}
      <Button type="primary" onClick={onContinue}>
        Continuar
      </Button>
    </Space>
  );
}
