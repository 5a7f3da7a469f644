/* A pending pay-in whose bill went back to the player: the row is kept,
   marked CONFIRMED 2 (cancelled), and credits nothing. RESULT 0 cancelled;
   -1 no such pay-in, -2 already confirmed or cancelled (nothing changes). */

SET TERM ^ ;

CREATE PROCEDURE C_MONEY_CANCEL (
  P_MON_ID BIGINT)
RETURNS (
  RESULT INTEGER)
AS
BEGIN
  UPDATE MONETARY SET CONFIRMED = 2, CONFIRM_TIME = CURRENT_TIMESTAMP
    WHERE MON_ID = :P_MON_ID AND DIRECTION = 'IN' AND CONFIRMED = 0;
  IF (ROW_COUNT > 0) THEN
    RESULT = 0;
  ELSE IF (EXISTS(SELECT 1 FROM MONETARY WHERE MON_ID = :P_MON_ID AND DIRECTION = 'IN')) THEN
    RESULT = -2;
  ELSE
    RESULT = -1;
  SUSPEND;
END^

SET TERM ; ^
