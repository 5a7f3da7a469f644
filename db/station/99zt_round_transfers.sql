/* A round's bet or win transfer together with its guard against booking the
   round twice, in one statement: asked again after a restart, the booking is
   found and nothing is moved. P_GUARD 1 guards the round's bets (the
   station P_FROM_IP sends to the game): refused while the game still holds
   bets of the round (sent less given back by a restore). P_GUARD 2 guards
   the round's win under P_CLIENT_TEXT (the game sends to the station
   P_TO_IP): refused once booked, and refused when the game holds no bet of
   the round (a win out of nothing). P_GUARD 0: no guard (the further credit
   kinds of one bet commit). A guarded call of 0 credits asks the guard alone
   (a bet commit without credits) and moves nothing.
   RESULT as C_CRE_TRANS, or 1 booked already, -7 no bets booked, -4 unknown
   guard; RES_TRANS_ID the row booked, NULL when nothing was. */

SET TERM ^ ;

CREATE PROCEDURE C_ROUND_TRANS (
  P_CLIENT_TEXT VARCHAR(64),
  P_GAME_ID     BIGINT,
  P_FROM_IP     VARCHAR(64),
  P_TO_IP       VARCHAR(64),
  P_CREDITS     BIGINT,
  P_CREDIT_TYPE INTEGER,
  P_GUARD       SMALLINT)
RETURNS (
  RESULT       INTEGER,
  RES_TRANS_ID BIGINT)
AS
DECLARE VARIABLE STATION VARCHAR(64);
DECLARE VARIABLE SENT BIGINT;
DECLARE VARIABLE RESTORED BIGINT;
DECLARE VARIABLE WON BIGINT;
BEGIN
  RESULT = NULL;
  RES_TRANS_ID = NULL;
  IF (P_GUARD IN (1, 2)) THEN
  BEGIN
    STATION = IIF(P_GUARD = 1, P_FROM_IP, P_TO_IP);
    SELECT COALESCE(SUM(CREDIT_VALUE), 0) FROM CREDIT_TRANSFERS
      WHERE FROM_IP = :STATION AND TO_IP = 'ROULETTE' AND GAME_ID = :P_GAME_ID
      INTO :SENT;
    SELECT COALESCE(SUM(IIF(CLIENT_TEXT = 'Roulette Restore', CREDIT_VALUE, 0)), 0),
           COALESCE(SUM(IIF(CLIENT_TEXT = :P_CLIENT_TEXT, CREDIT_VALUE, 0)), 0)
      FROM CREDIT_TRANSFERS
      WHERE FROM_IP = 'ROULETTE' AND TO_IP = :STATION AND GAME_ID = :P_GAME_ID
      INTO :RESTORED, :WON;
    IF ((P_GUARD = 1 AND SENT - RESTORED > 0) OR (P_GUARD = 2 AND WON > 0)) THEN
      RESULT = 1;
    ELSE IF (P_GUARD = 2 AND SENT - RESTORED <= 0) THEN
      RESULT = -7;
    ELSE IF (P_GUARD = 1 AND P_CREDITS = 0) THEN
      RESULT = 0;
    IF (RESULT IS NOT NULL) THEN
    BEGIN
      SUSPEND;
      EXIT;
    END
  END
  ELSE IF (P_GUARD IS DISTINCT FROM 0) THEN
  BEGIN
    RESULT = -4;
    SUSPEND;
    EXIT;
  END
  SELECT RESULT FROM C_CRE_TRANS(:P_CLIENT_TEXT, :P_GAME_ID, :P_FROM_IP, :P_TO_IP, :P_CREDITS, :P_CREDIT_TYPE)
    INTO :RESULT;
  /* Only this station books its own transfers of a round. */
  IF (RESULT = 0) THEN
    SELECT MAX(TRANS_ID) FROM CREDIT_TRANSFERS
      WHERE FROM_IP = :P_FROM_IP AND GAME_ID = :P_GAME_ID AND TO_IP = :P_TO_IP
      INTO :RES_TRANS_ID;
  SUSPEND;
END^

SET TERM ; ^

COMMIT;
