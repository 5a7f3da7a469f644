/* A cash-out by ticket: the credits leave the balance (as a ticket pay-out,
   booked like any ticket under a key of its own) and the print queue that
   holds their tickets (the parameter TICKETS_TO_PRINT) is stored in the same
   transaction, so the credits are never gone without their tickets nor the
   tickets queued without their credits. */

CREATE SEQUENCE TICKET_OUT_SEQ;

CREATE EXCEPTION E_TICKET_QUEUE_NOT_STORED 'The print queue of a ticket cash-out could not be stored';

SET TERM ^ ;

/* RESULT 0 booked and queued; -1 the balance does not hold the credits;
   -2 bad arguments; nothing moves unless 0. */
CREATE PROCEDURE TICKET_OUT_BOOK (
  P_CLIENT_IP     VARCHAR(64),
  P_GAME_ID       BIGINT,
  P_CASHABLE      BIGINT,
  P_RESTRICTED    BIGINT,
  P_NONRESTRICTED BIGINT,
  P_QUEUE         VARCHAR(4000))
RETURNS (
  RESULT INTEGER)
AS
DECLARE VARIABLE BOOKING_KEY VARCHAR(80);
DECLARE VARIABLE STORED INTEGER;
DECLARE VARIABLE STORED_VALUE VARCHAR(4000);
DECLARE VARIABLE STORED_RESTRICTION BIGINT;
DECLARE VARIABLE STORED_LIMITS VARCHAR(1000);
BEGIN
  IF (P_QUEUE IS NULL OR P_QUEUE = ''
      OR COALESCE(P_CASHABLE, 0) + COALESCE(P_RESTRICTED, 0) + COALESCE(P_NONRESTRICTED, 0) <= 0) THEN
  BEGIN
    RESULT = -2;
    SUSPEND;
    EXIT;
  END
  BOOKING_KEY = 'TKO/' || GEN_ID(TICKET_OUT_SEQ, 1);
  SELECT RESULT FROM AFT_BOOK(:P_CLIENT_IP, :P_GAME_ID, :BOOKING_KEY, 'OUT', :P_CASHABLE, :P_RESTRICTED,
                              :P_NONRESTRICTED, 'TKT')
    INTO :RESULT;
  IF (RESULT <> 0) THEN
  BEGIN
    SUSPEND;
    EXIT;
  END
  SELECT RESULT, RES_STR_VALUE, RES_RESTRICTION, RES_VALUE_LIMITS
    FROM SET_PARAM(:P_CLIENT_IP, 'NOCHANGELOG', 'TICKETS_TO_PRINT', NULL, NULL, NULL, NULL, :P_QUEUE)
    INTO :STORED, :STORED_VALUE, :STORED_RESTRICTION, :STORED_LIMITS;
  IF (STORED <> 0) THEN
    EXCEPTION E_TICKET_QUEUE_NOT_STORED;
  SUSPEND;
END^

SET TERM ; ^

COMMIT;
