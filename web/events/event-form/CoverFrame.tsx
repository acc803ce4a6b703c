/** The cover as it will show: the chosen image cropped to fill the frame, or "Sin portada". */
export function CoverFrame({ source }: { source?: string }) {
  return (
    <div
      data-cover-frame
      style={{
        width: "100%",
        maxWidth: 420,
        height: 180,
        borderRadius: 8,
        border: "1px solid #f0f0f0",
        background: "#fafafa",
        overflow: "hidden",
        display: "flex",
        alignItems: "center",
        justifyContent: "center",
      }}
    >
      {source ? (
        <img src={source} alt="Portada del evento" style={{ width: "100%", height: "100%", objectFit: "cover" }} />
      ) : (
        <span style={{ color: "#999" }}>Sin portada</span>
      )}
    </div>
  );
}
